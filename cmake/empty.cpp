// Placeholder so an empty library still links.
